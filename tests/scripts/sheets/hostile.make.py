import shutil
import struct
import zipfile
import openpyxl
import xlwt

wb = openpyxl.Workbook()
wb.active.title = 'Data'
wb['Data']['A1'] = 1
wb.save('base.xlsx')
src = zipfile.ZipFile('base.xlsx')
sheet = 'xl/worksheets/sheet1.xml'

def variant(name, write_sheet):
    with zipfile.ZipFile(name, 'w', zipfile.ZIP_DEFLATED, compresslevel=1) as z:
        for i in src.infolist():
            if i.filename == sheet:
                with z.open(sheet, 'w', force_zip64=True) as f:
                    write_sheet(f)
            else:
                z.writestr(i.filename, src.read(i.filename))

ns = b'<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">'
# The only cell is the last one of the grid.
variant('far.xlsx', lambda f: f.write(ns + b'<dimension ref="A1:XFD1048576"/><sheetData><row r="1048576">'
                                       b'<c r="XFD1048576"><v>7</v></c></row></sheetData></worksheet>'))
# A sheet that inflates beyond what a member may take (a little over 1 GiB of blanks).
def huge(f):
    f.write(ns + b'<sheetData>')
    chunk = b' ' * (1 << 24)
    for _ in range(65):
        f.write(chunk)
    f.write(b'</sheetData></worksheet>')
variant('huge.xlsx', huge)
variant('badref.xlsx', lambda f: f.write(ns + b'<sheetData><row r="1"><c r="XFE1"><v>1</v></c></row></sheetData></worksheet>'))
variant('entity.xlsx', lambda f: f.write(b'<?xml version="1.0"?><!DOCTYPE w [<!ENTITY x SYSTEM "file:///etc/passwd">]>'
                                          + ns + b'<sheetData><row r="1"><c r="A1" t="inlineStr"><is><t>&x;</t></is></c>'
                                          b'</row></sheetData></worksheet>'))
open('notzip.xlsx', 'wb').write(b'PK\x03\x04 not really')

# A legacy sheet whose dimension record claims 2^32 - 1 rows.
legacy = xlwt.Workbook()
legacy.add_sheet('S').write(0, 0, 1)
legacy.save('dim.xls')
data = bytearray(open('dim.xls', 'rb').read())
at = data.find(b'\x00\x02\x0e\x00')
struct.pack_into('<IIHHH', data, at + 4, 0, 0xFFFFFFFF, 0, 1, 0)
open('dim.xls', 'wb').write(data)
