import os
for name in sorted(os.listdir('.')):
    if name.endswith('.csv'):
        print(name, repr(open(name, 'rb').read().decode('utf-8')))
