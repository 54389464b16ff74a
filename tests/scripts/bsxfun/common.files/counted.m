function c = counted(a, b, reset)
% a - b, counting its calls; counted([], [], true) returns the count and starts again.
persistent calls
if isempty(calls)
  calls = 0;
end
if nargin == 3
  c = calls;
  calls = 0;
  return
end
calls = calls + 1;
c = a - b;
end
