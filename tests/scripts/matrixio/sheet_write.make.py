import openpyxl

# Three sheets, each holding its own name in A1.
wb = openpyxl.Workbook()
wb.active.title = 'A'
wb.create_sheet('B')
wb.create_sheet('C')
for ws in wb.worksheets:
    ws['A1'] = ws.title
    ws['E5'] = 'keep'
wb.save('three.xlsx')
wb.save('guarded.xlsx')
with open('guarded.xlsx', 'rb') as f, open('guarded.orig', 'wb') as g:
    g.write(f.read())
