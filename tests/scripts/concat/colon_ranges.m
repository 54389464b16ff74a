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
