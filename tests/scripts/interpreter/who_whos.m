% who lists names in the workspace table's order; whos sorts and sizes them.
disp(size(who))
disp(size(whos))
W = whos;
W
clear W
M = zeros(3, 4);
B = int16([1 2 3]);
ab = 'hello';
b = 0;
abc = 1;
c = {1, 2, 3, 4};
c = reshape(c, 2, 2);
s.x = 1;
s.y = 2;
f = @(x) x + 1;
z = sparse([1 0; 0 2i]);
longer_than_headings_name = true;
whos
% patterns: '?' takes one character, '*' any run, GLOBAL in any case
who('a?')
names = who('*b')
names = who('M', 'B', 'nothing')
who('nothing*')
W = whos('c');
disp({W.name, W.bytes, W.class})
disp(W.size)
W = whos('z');
disp([W.sparse, W.complex, W.global])
W = whos('f');
disp(W.bytes)
global G1 Gz
G1 = 1 + 2i;
who global
who GLOBAL G*
whos global
W = whos('Global', 'Gz');
disp([W.global, W.complex])
try
  who(3)
catch err
  disp(err)
end
try
  [a1, a2] = whos;
catch err
  disp(err)
end
% inside a function only its own variables are listed
listing_probe('xy')
