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
