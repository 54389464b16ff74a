% Large cells let go: handle objects inside them are deleted in the order a small cell gives,
% nested ones too; values also held elsewhere stay, whole or shared.
c = num2cell(1:100000);
c{7} = Noisy('seven');
c{50000} = Noisy('middle');
c{100000} = Noisy('last');
c{20000} = {Noisy('in a cell')};
c{60000} = {'x', {Noisy('in a held cell'), 'y'}};
c{90000} = {'z', {{Noisy('deep in a cell')}}};
c{70000} = struct('f', Noisy('in a struct'), 'g', 2);
kept = c{3};
row = c{60000};
clear c
disp(kept)
disp(row{1})
clear row
disp('rows of tokens holding objects')
t = regexp(repmat('k=v; ', 1, 70000), '(\w+)=(\w+)', 'tokens');
t{1000} = {Noisy('token 1'), 'v'};
t{35000} = {Noisy('token 2'), 'v'};
t{69000} = {'k', Noisy('token 3')};
held = t{20};
t = regexp(repmat('a=b; ', 1, 70000), '(\w+)=(\w+)', 'tokens');
disp(numel(t))
disp(held)
disp('texts held twice')
a = strsplit(repmat('ab,', 1, 70000), ',');
b = a;
clear a
disp(numel(b))
disp(b{69999})
b{70001} = Noisy('after the texts');
clear b
disp('a small cell')
d = {Noisy('small 1'), 'x', Noisy('small 2')};
clear d
disp('a struct array')
s = struct('v', num2cell(1:80000));
s(40000).v = Noisy('field');
s(10).v = {Noisy('field cell')};
clear s
disp('end')
