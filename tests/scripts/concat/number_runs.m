% Where a run of plain numbers in a row ends: operators, suffixes, signs, separators and row ends.
a = 3;
disp([1 2 3+4 5 6]), disp([1 2 3-4 5]), disp([1 2 3*2 4]), disp([1 2 3' 4 5]), disp([1 2 3.^2 4]), disp([1 2 3.*2 4])
disp([1 2 3 -4 5 - 6 7]), disp([1 2 3 +4 5]), disp([1 2 3 - -4 5])
disp([1,2 ,3, -4,-5 , 6]), disp([1	2	-3	4]), disp([1 2 3. 4 5]), disp([1 2 3 .5 6 -.5 -0.25e1])
disp([-1 -2 -3; -4 -5 -6]), disp([1 2 a 3 4]), disp([1 2 -a 3 4]), disp([1 2 3 ~ 4]), disp([1 2 3 ~4])
disp([1 2 3i 4 5]), disp([1 2 0x1F 4 5]), disp([1 2 3 'ab' 4]), disp([1 2 3 (4) 5]), disp([1 2 3 [4 5] 6])
disp([1 2 3 == 3 4]), disp([1 2 3 : 5 6]), disp([1 2 3 < 4 5]), disp([1 2 3 ^ 2 4]), disp([1 2 3 \ 6 4])
disp([1 2 3;4 5 6;]), disp([1 2 3 ; 4 5 6 ]), disp([1 2 3 ;; 4 5 6])
disp([1 2 3
4 5 6
]), disp([1 2 3 ...
4 5 6])
disp([1 2 3 1e400 -1e400 2.5d-3 7D2 4E+1 001 00.50 -0 1.e5]), disp(1 ./ [1 2 -0 0])
disp([1 2 3 4 5 6 7 8 9 10]'), disp(-[1 2 3 4]), disp(class([1 2 3 int8(4) 5 6]))
x = [1 2 3 4]; x([1 2 3]) = [9 8 7]; disp(x), disp({1 2 3 4}), disp(size([[1 2 3]; [4 5 6]]))
f = @() [1 2 3.50 -0 1.0 2.000 1e3 4 -5, 6]; disp(func2str(f)), disp(f())
% texts kept as written across runs joined in one row
g = @() [1.0 2 3 1。5 4.0 5 -0 6.50 7。0 8 9.00 1e1; 1 2 3 4 5 6 7 8 9 10 11 12.0]; disp(func2str(g)), disp(g())
disp([1; 2; 3]), disp([1 2; 3 4; 5 6])
% several whole rows in one run: columns, equal rows, rows written in other ways beside them
disp([1;2;3]'), disp([1 2
3 4
5 6]), disp(size([1;-2;3])), disp([1;2;{3}]), disp([1 2;3 4;int8(5) 6]), disp([1 2; 3 4; a 5])
disp([1 2;;3 4;
]), disp([1 2 % note
3 4
5 6]), disp([1;2;3 ;4]), disp(eval(['[1 2' char(13) char(10) '3 4' char(13) char(10) ']']))
h = @() [1.50 2; 3 4.0; -5 6]; disp(func2str(h)), disp(h())
runs_in_function
bad = {'[1 2 3e 4]', '[1 2, , 3]', '[1 2 3 4 ]]', '[1 2 3 4 )', '[1 2 3 4 5 6', '[1 2 3 4 5 6 7 x', ...
       '[1 2 3.5.5 4]', '[1 2 3 4 5 6 7 1x]', '[1 2 3 4 5 6 7 1_]', '[1 2 3 4] = 5', '[1 2 3 4 5 6 7 ,;]', '[1 2 3 -- 4]', ...
       '[1 2 3; 4 5]', '[1 2 3; 4 5 6; 7 8]', '[1;2] = 5', '[1 2;3 4] = 5'};
for k = 1:numel(bad)
  try, eval(['r = ' bad{k} ';']), disp(r), catch err, disp(err), end
end
