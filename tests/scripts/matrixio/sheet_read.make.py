import openpyxl
import xlwt
from openpyxl.chart import BarChart, Reference

# The same three sheets in both formats: Corner (numbers from C3), Header (a text row above
# numbers), Data (mixed kinds).
corner = [(3, 3, 1), (3, 4, 2), (4, 3, 3), (4, 4, 4)]
header = [(1, 1, 'x'), (1, 2, 'y'), (2, 1, 5), (2, 2, 6)]
data = [(1, 1, 2.5), (1, 2, 7), (1, 3, True), (2, 1, '1+2i'), (2, 2, 300), (2, 3, -2.9), (3, 1, 2.9)]

wb = openpyxl.Workbook()
sheets = [('Corner', corner), ('Header', header), ('Data', data)]
ws = wb.active
for k, (title, cells) in enumerate(sheets):
    if k:
        ws = wb.create_sheet(title)
    ws.title = title
    for r, c, v in cells:
        ws.cell(r, c, v)
# Cells that hold only a style: stored, but empty.
from openpyxl.styles import Font
wb.save('w.xlsx')
styled_book = openpyxl.Workbook()
styled = styled_book.active
styled.title = 'Styled'
styled['A1'] = 1
styled['B3'].font = Font(bold=True)
styled['C4'].font = Font(bold=True)
styled_book.create_sheet('Blankish')['B3'].font = Font(bold=True)
styled_book.save('styled.xlsx')

legacy = xlwt.Workbook()
for title, cells in sheets:  # no styled sheet here
    s = legacy.add_sheet(title)
    for r, c, v in cells:
        s.write(r - 1, c - 1, v)
legacy.save('w.xls')

# A chart sheet before the first worksheet.
wb = openpyxl.Workbook()
ws = wb.active
ws.title = 'Numbers'
ws['A1'], ws['A2'] = 8, 9
chart = BarChart()
chart.add_data(Reference(ws, min_col=1, min_row=1, max_row=2))
cs = wb.create_chartsheet('Chart', 0)
cs.add_chart(chart)
wb.save('chart.xlsx')

with open('not_a_book.xlsx', 'w') as f:
    f.write('1,2\n')
