import os
for name in ['o.csv', 'num.txt', 'single.txt', 'cplx.txt', 'i8.txt', 'u64.txt', 'bool.csv', 'chars.txt',
             'strings.txt', 'pages.txt', 'noext.txt', 'matrix.txt', 'app.txt', 'emptied.txt', 'data.dat']:
    with open(name, 'rb') as f:
        print(name, f.read())
