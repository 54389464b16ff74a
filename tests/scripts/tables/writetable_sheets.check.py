import openpyxl


def show(name):
    wb = openpyxl.load_workbook(name)
    print(name, wb.sheetnames)
    for ws in wb.worksheets:
        for row in ws.iter_rows():
            cells = [(c.coordinate, c.value, c.data_type) for c in row if c.value is not None]
            if cells:
                print(" ", ws.title, cells)


for name in ["out.xlsx", "kinds.xlsx", "one.xlsx", "three.xlsx", "three_b.xlsx", "ten.xlsx", "range.xlsx",
             "keep.xlsx"]:
    show(name)
ws = openpyxl.load_workbook("out.xlsx").active
print("A2", type(ws["A2"].value).__name__, "B2", type(ws["B2"].value).__name__)
