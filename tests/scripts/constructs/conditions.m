% Truth of if/while conditions: every element must be nonzero, empty is false.
if [], disp('empty: taken'), else, disp('empty: not taken'), end
if zeros(0,3), disp('0x3: taken'), else, disp('0x3: not taken'), end
if [1 0], disp('[1 0]: taken'), else, disp('[1 0]: not taken'), end
if [1 2 3], disp('[1 2 3]: taken'), end
if [1; 0], disp('[1;0]: taken'), elseif 1, disp('[1;0]: elseif'), end
if 'abc', disp('text: taken'), end
if int8(0) - 1, disp('int8: taken'), end
n = 0;
while [1 1] & n < 2, n = n + 1; end
n
try
  if NaN, end
catch e
  disp(e)
end
% A while loop without a body still judges its condition.
try
  while [1 NaN], end
catch e
  disp(e)
end
try
  while [1 NaN], n = 0; end
catch e
  disp(e)
end
try
  if {1}, end
catch e
  disp(e)
end
