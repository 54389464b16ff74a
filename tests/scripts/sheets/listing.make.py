import shutil
import openpyxl
import xlwt

wb = openpyxl.Workbook()
wb.active.title = 'Data'
wb['Data']['A1'] = 1
wb.create_chartsheet('Chart')
hidden = wb.create_sheet('Other')
hidden.sheet_state = 'hidden'
wb.save('charts.xlsx')
shutil.copy('charts.xlsx', 'posing.xls')

legacy = xlwt.Workbook()
for name in ('One', 'Two', 'Three'):
    legacy.add_sheet(name)
legacy.save('three.xls')
open('b.XLSX', 'w').write('not read')
