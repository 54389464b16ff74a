import datetime
import shutil
import openpyxl
import xlwt

# The same corner sheet in both formats: first used cell C3, a boolean and a date.
corner = [(2, 2, 1), (2, 3, 'x'), (3, 2, True), (3, 3, 2.5), (4, 4, datetime.datetime(2020, 1, 1, 12))]

wb = openpyxl.Workbook()
grid = wb.active
grid.title = 'Grid'
for r in range(5):
    for c in range(3):
        grid.cell(r + 1, c + 1, 10 * (r + 1) + c + 1)
s2 = wb.create_sheet('Sheet2')
s2['A1'] = -1
s2['B2'] = 'two'
c = wb.create_sheet('Corner')
for r, col, v in corner:
    c.cell(r + 1, col + 1, v)
t = wb.create_sheet('Texts')
t['B2'] = 'p'
t['C4'] = 'q'
wb.create_sheet('Blank')
wb.save('a.xlsx')
shutil.copy('a.xlsx', 'posing.xls')
shutil.copy('a.xlsx', 'solo.xlsx')

legacy = xlwt.Workbook()
sheet = legacy.add_sheet('Corner')
dt = xlwt.easyxf(num_format_str='yyyy-mm-dd hh:mm:ss')
for r, col, v in corner:
    sheet.write(r, col, v, dt if isinstance(v, datetime.datetime) else xlwt.Style.default_style)
dates = legacy.add_sheet('Dates')
day = xlwt.easyxf(num_format_str='yyyy-mm-dd')
tod = xlwt.easyxf(num_format_str='hh:mm:ss')
for i, d in enumerate([datetime.date(1900, 1, 1), datetime.date(1900, 2, 28), datetime.date(1900, 3, 1),
                       datetime.date(2023, 3, 16)]):
    dates.write(0, i, d, day)
dates.write(1, 0, datetime.time(12, 0, 0), tod)
dates.write(1, 1, datetime.datetime(2020, 1, 1, 18, 30, 0), dt)
legacy.save('a.xls')
