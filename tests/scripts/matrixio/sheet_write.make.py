import os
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
# Sheet3 stands second: adding sheets up to number 3 meets its name.
wb.move_sheet('C', -1)
wb['C'].title = 'Sheet3'
del wb['B']
wb.save('dup.xlsx')
wb.save('locked.xlsx')
os.chmod('locked.xlsx', 0o444)
for name in ['guarded.xlsx', 'dup.xlsx', 'locked.xlsx']:
    with open(name, 'rb') as f, open(name + '.orig', 'wb') as g:
        g.write(f.read())
