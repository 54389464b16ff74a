import datetime
import openpyxl
import xlwt

wb = openpyxl.Workbook()
ws = wb.active
ws.title = 'Data'
ws['A1'] = 'name'
for r in range(2, 11):
    ws.cell(r, 1, r * 10)
ws['B1'] = 'when'
ws['B2'] = datetime.datetime(2024, 1, 2)
ws['B3'] = datetime.datetime(2024, 1, 3)
ws['C1'] = 'v'
ws['C2'] = '#N/A'
ws['C3'] = 4.5
ws['C4'] = 6
ws['D1'] = 'f'
ws['D2'] = '=C3*2'
ws['E1'] = 'b'
ws['E2'] = True
ws['E3'] = 2
ws['F1'] = 't'
ws['F2'] = True
ws['F3'] = 'x'
ws['F4'] = 'y'
wb.create_sheet('Three')
for r, (t, x) in enumerate([('T', 'x'), (datetime.datetime(2024, 5, 1, 6, 30), 1),
                            (datetime.datetime(2024, 5, 2), 2)], start=1):
    wb['Three'].cell(r, 1, t)
    wb['Three'].cell(r, 2, x)
wb.save('book.xlsx')
wb.save('renamed.xls')

# openpyxl keeps no formula results: write the stored value into the sheet XML.
import zipfile, shutil
src = zipfile.ZipFile('book.xlsx')
dst = zipfile.ZipFile('formula.xlsx', 'w')
for item in src.infolist():
    data = src.read(item.filename)
    if item.filename == 'xl/worksheets/sheet1.xml':
        data = data.replace(b'<f>C3*2</f><v></v>', b'<f>C3*2</f><v>9</v>')
        data = data.replace(b'<f>C3*2</f><v />', b'<f>C3*2</f><v>9</v>')
    dst.writestr(item, data)
dst.close()

book = xlwt.Workbook()
s = book.add_sheet('Legacy')
s.write(0, 0, 'k')
s.write(0, 1, 'day')
date_style = xlwt.easyxf(num_format_str='yyyy-mm-dd')
for r in range(1, 4):
    s.write(r, 0, r * 1.5)
    s.write(r, 1, datetime.datetime(2023, 12, 30 + r) if r < 2 else datetime.datetime(2024, 1, r), date_style)
book.save('legacy.xls')
