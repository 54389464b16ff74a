# Small delimited text fixtures.
files = {
    'semi.csv': '1;2;3\n4;5;6\n',
    'one_line.csv': '1;2;3\n',
    'mixed.csv': 'a,b;c\n1,2;3\n',
    'spaces.txt': '1  2\n',
    'seps.txt': '1,2;3|4\r\n',
    'fields.txt': '1+2i 12abc\n',
    'ragged.txt': '1 2 3\n4\n\n5 6\n',
    'empty.txt': '',
    'colons.txt': '1::2:3\n',
    'quoted.csv': '"1",2\n"3",4\n',
    'bom.csv': '\ufeff1,2\n3,4\n',
    'cr_only.txt': '1 2\r3 4\r',
    'ints.txt': '2.9 -2.9 1e300 NaN 300 -5\n',
}
grid = ''.join(','.join(str(10 * r + c) for c in range(1, 6)) + '\n' for r in range(1, 11))
files['grid.csv'] = grid
files['header.csv'] = 'name,value\nunit,kg\n' + grid
for name, text in files.items():
    with open(name, 'w', encoding='utf-8', newline='') as f:
        f.write(text)
