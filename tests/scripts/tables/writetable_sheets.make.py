import openpyxl

wb = openpyxl.Workbook()
wb.active.title = "Only"
wb.active["A1"] = "old"
wb.save("one.xlsx")

wb = openpyxl.Workbook()
for k, name in enumerate(["S1", "S2", "S3"]):
    ws = wb.active if k == 0 else wb.create_sheet(name)
    ws.title = name
    ws["A1"] = name
    ws["D9"] = 9
wb.save("three.xlsx")
wb.save("three_b.xlsx")

wb = openpyxl.Workbook()
wb.active["A10"] = "last"
wb.save("ten.xlsx")
wb.save("keep.xlsx")
