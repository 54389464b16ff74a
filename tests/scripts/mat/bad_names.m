% Variables stored under names the language cannot use are left out, each with one warning.
abcdefghij = 1; aaa = 2; qrst = 3; nnnnnnnn = 4; keep = 5;
save('names.mat', 'abcdefghij', 'aaa', 'qrst', 'nnnnnnnn', 'keep', '-nocompression');
f = fopen('names.mat'); b = fread(f, Inf, 'uint8=>uint8')'; fclose(f);
% Names of the same length are written over the stored ones.
p = strfind(char(b), 'abcdefghij'); b(p:p + 9) = uint8('1 bad-name');
p = strfind(char(b), 'aaa'); b(p:p + 2) = uint8('end');
% An empty name: the short tag of 'qrst' becomes a tag of no bytes.
p = strfind(char(b), 'qrst'); b(p - 4:p + 3) = uint8([1 0 0 0 0 0 0 0]);
% A name of 5000 characters: its tag and its variable's length grow by 4992 bytes.
p = strfind(char(b), 'nnnnnnnn');
b(p - 44:p - 41) = typecast(typecast(b(p - 44:p - 41), 'uint32') + 4992, 'uint8');
b(p - 4:p - 1) = typecast(uint32(5000), 'uint8');
b = [b(1:p - 1), uint8(repmat('n', 1, 5000)), b(p + 8:end)];
f = fopen('names.mat', 'w'); fwrite(f, b, 'uint8'); fclose(f);
clear

s = load('names.mat');
disp(fieldnames(s)')
clear s
load('names.mat')
disp(who')
s = open('names.mat');
disp(fieldnames(s)')
% Only the variables asked for are looked at.
s = load('names.mat', 'end', 'k*');
disp(fieldnames(s)')
