% csvread: a label row is skipped, a first row of numbers is data, a longer row widens the matrix.
f = fopen('labels.csv', 'w'); fprintf(f, 'a,b\n1,2\n3,4\n'); fclose(f);
M = csvread('labels.csv')
f = fopen('plain.csv', 'w'); fprintf(f, '1,2\n3,4\n'); fclose(f);
M = csvread('plain.csv')
f = fopen('mixed.csv', 'w'); fprintf(f, 'h1,h2,h3,h4,h5\n12abc,1e3,-0.5,abc,\n'); fclose(f);
try, csvread('mixed.csv'), catch err, disp(err), end
f = fopen('ragged.csv', 'w'); fprintf(f, 'x\n 1 , 2 ,3\r\n\n"4",5,6,7\n8\n'); fclose(f);
M = csvread('ragged.csv')
f = fopen('blank.csv', 'w'); fprintf(f, '\n\n'); fclose(f);
try, csvread('blank.csv'), catch err, disp(err), end
try, csvread('missing.csv'), catch err, disp(err), end
try, csvread(5), catch err, disp(err), end
% fileread decodes to UTF-8 bytes.
f = fopen('u.txt', 'w'); fwrite(f, uint8([228 184 173 230 150 135])); fclose(f);
f = fopen('g.txt', 'w'); fwrite(f, uint8([214 208 206 196])); fclose(f);
u = fileread('u.txt'); size(u)
g = fileread('g.txt', 'Encoding', 'GBK'); isequal(g, u)
e = fileread('u.txt', 'Encoding', ''); isequal(e, u)
f = fopen('empty.txt', 'w'); fclose(f);
z = fileread('empty.txt'); size(z)
try, fileread('u.txt', 'encoding', 'UTF-8'), catch err, disp(err), end
try, fileread('u.txt', 'Encoding'), catch err, disp(err), end
try, fileread('missing.txt'), catch err, disp(err), end
try, fileread('u.txt', 'Encoding', 'no-such-code'), catch err, disp(err), end
try, fileread(5), catch err, disp(err), end
