r = 0:0.1:0.3
numel(r)
r(4) == 0.3
e = 1:0:5
size(e)
size(5:1)
'a':2:'e'
class('a':'c')
i8 = int8(1):int8(3)
class(int8(1):2:7)
u = uint8(250):uint8(255)
int8(5):int8(2)
10:(0 - 3):1
try, int8(1):int16(3), catch err, disp(err), end
try, int8(1):0.5:3, catch err, disp(err), end
try, int8(1):300, catch err, disp(err), end
size(int64(0 - 9e18):int64(9e18):int64(9e18))
uint8(5):(0 - 2):1
'e':(0 - 1):'a'
int8(120):100:127
try, 'a':0.5:'e', catch err, disp(err), end
try, 1:1:Inf, catch err, disp(err), end
% Every element of a decimal range is its index times the step plus the start, in the range's
% class, whatever the length (short ones and long ones, which are filled several at a time).
cases = {0.5, 0.1, 0.9; -3, 0.7, 1e4; 5, -0.25, -2e4; 1, 1, 9; 2, 1/3, 4; 1e15, 0.5, 1e15 + 3e4};
bad = 0;
for c = 1:size(cases, 1)
  classes = {'double', 'single'};
  for q = 1:2
    a = cast(cases{c, 1}, classes{q});
    d = cast(cases{c, 2}, classes{q});
    b = cast(cases{c, 3}, classes{q});
    r = a:d:b;
    for k = 1:numel(r)
      if r(k) ~= cast(k - 1, classes{q}) * d + a, bad = bad + 1; break; end
    end
  end
end
bad
