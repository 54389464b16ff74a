% String arrays through save and load, and a reference with another magic word.
s = ["abc"; "中文"]; e = "😀x"; x = 5;
save('s.mat', 's', 'e', 'x');
z = load('s.mat');
disp(class(z.s)), disp(size(z.s)), disp(isequal(z.s, s) && isequal(z.e, e) && z.x == 5)
save('plain.mat', 's', '-nocompression');
f = fopen('plain.mat', 'r'); b = fread(f, Inf, 'uint8=>uint8')'; fclose(f);
k = find(b(1:end-3) == 0 & b(2:end-2) == 0 & b(3:end-1) == 0 & b(4:end) == 221);
b(k(1) + 3) = 222;
f = fopen('bad.mat', 'w'); fwrite(f, b, 'uint8'); fclose(f);
disp(fieldnames(load('bad.mat'))')
% An object class the reader does not know, and a reference of another version.
t = "x"; save('t.mat', 't', '-nocompression');
f = fopen('t.mat', 'r'); b = fread(f, Inf, 'uint8=>uint8')'; fclose(f);
k = strfind(char(b), 'string'); c = b; c(k(1) - 4) = 5; c(k(1):k(1) + 5) = [uint8('table') 0];
f = fopen('table.mat', 'w'); fwrite(f, c, 'uint8'); fclose(f);
disp(fieldnames(load('table.mat'))')
k = find(b(1:end-3) == 0 & b(2:end-2) == 0 & b(3:end-1) == 0 & b(4:end) == 221); c = b; c(k(1) + 4) = 3;
f = fopen('v3.mat', 'w'); fwrite(f, c, 'uint8'); fclose(f);
disp(fieldnames(load('v3.mat'))')
