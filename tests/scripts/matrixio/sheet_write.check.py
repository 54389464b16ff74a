import openpyxl


def show(name):
    wb = openpyxl.load_workbook(name)
    for ws in wb.worksheets:
        rows = [[c.value for c in row] for row in ws.iter_rows()]
        print(name, ws.title, rows)


for name in ['new.xlsx', 'range.xlsx', 'three.xlsx', 'app.xlsx', 'one.xlsx', 'kinds.xlsx', 'pages.xlsx',
             'blank.xlsx', 'emptychar.xlsx']:
    show(name)

for name in ['guarded.xlsx', 'dup.xlsx', 'locked.xlsx']:
    with open(name, 'rb') as f, open(name + '.orig', 'rb') as g:
        print(name, 'unchanged:', f.read() == g.read())
