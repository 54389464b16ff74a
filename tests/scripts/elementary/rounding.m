% ceil, floor, fix and round over the classes they take, round to decimals and to significant
% digits, and their messages.
show('round halves', round([2.5 -2.5 0.5 -0.5 1.49999]))
show('signed zeros', [ceil(-0.4), fix(-0.7), round(-0.4), floor(-0)])
show('fix', fix([-2.7 2.7]))
show('floor/ceil -2.5', [floor(-2.5), ceil(-2.5)])
show('specials', round([NaN Inf -Inf 4503599627370497 -1e300]))
show('round single', round(single(2.5)))
show('floor single big', floor(single(8388609)))
show('halves near 2^52', round([4503599627370495.5 -4503599627370495.5 0.49999999999999994 -0.49999999999999994 2^52 2^53+2]))
x = single([8388607.5 -8388607.5 0.49999997 -0.49999997 2.5 -2.5 -0.4]);
show('single row', [round(x); floor(x); ceil(x); fix(x)])
show('tail of odd length', round(-2.5:1:4.5))
z = 2.5 - 1.5i;
show('complex round', round(z))
show('complex fix', fix(z))
show('complex floor', floor(z))
show('complex ceil', ceil(z))
show('floor int8', floor(int8(-5)))
show('round uint16', round(uint16(7)))
show('ceil char', ceil('a'))
show('fix logical', fix(true))
show('round sparse logical', round(sparse([true false])))
show('round empty 0x3', round(zeros(0, 3)))
show('ceil sparse 3x0', ceil(sparse(zeros(3, 0))))
s = sparse([0.2 0.7; 0 -0.3]);
show('round sparse', round(s))
show('ceil sparse', ceil(s))
show('floor sparse NaN', floor(sparse([NaN 0 -0.5])))
show('round 3-d', round(reshape(0.5:1:7.5, 2, 2, 2)))
% Decimals and significant digits
show('round 2 decimals', round(3.14159, 2))
show('round -2 decimals', round(1234.5678, -2))
show('round 0 decimals', round(-2.5, 0))
show('round decimals word', round(2.5, 0, 'decimals'))
show('round dec prefix', round(2.55, 1, 'dec'))
show('round minus zero', round(-0.001, 2))
show('round single 2', round(single(2.345), 2))
show('round int8 N', round(1.5, int8(1)))
show('round logical N', round(1.55, true))
show('round complex inf part', round(1.234 + Inf*1i, 1))
show('round complex parts', round(1.234 - 5.678i, 1))
show('round NaN Inf', round([NaN Inf -Inf], 3))
show('round sparse 2', round(sparse([0.004 1.236 0; 0 -0.001 2]), 2))
show('round sparse empty', round(sparse(2, 3), 2))
show('sig 1234.5678', round(1234.5678, 2, 'significant'))
show('sig 0.125', round(0.125, 2, 'significant'))
show('sig -0.125', round(-0.125, 2, 'significant'))
show('sig -5', round(-5, 1, 'significant'))
show('sig 0.5', round(0.5, 1, 'significant'))
show('sig 25 SIG', round(25, 1, 'SIG'))
show('sig 2.5 and -2.5', round([2.5 -2.5], 1, "significant"))
show('sig 0.1+0.2', round(0.1 + 0.2, 17, 'significant'))
show('sig huge N', round(pi, 2^40, 'significant'))
show('sig small', round(1.25e-5, 2, 's'))
show('sig single', round(single(0.125), 2, 'significant'))
show('sig zeros', round([0 -0], 3, 'significant'))
show('sig complex', round(123.456 + 0.0125i, 2, 'significant'))
show('sig sparse', round(sparse([0 1234; 5.55 0]), 2, 'significant'))
% Digit counts beyond what a double holds
show('N 400', round(1.5, 400))
show('1e300 N 10', round(1e300, 10))
show('N -400', round([3 -3], -400))
show('N 309 tiny', round(1e-300, 309))
% Messages
calls = {@() ceil(1.5, 2), @() floor(1.5, 2), @() fix(1.5, 2), @() round(1.5, 1, 'decimals', 2), ...
         @() ceil(), @() round(int8(5), 1), @() round(true, 1), @() round('a', 2), ...
         @() round(1.5, 2.5, 'foo'), @() round(1.5, 'x'), @() round(1.5, [1 2]), @() round(1.5, 0, 'foo'), ...
         @() round(1.5, 0, ''), @() round(1.5, 0, 'significant'), @() round(1.5, -1, 'significant'), ...
         @() round({1}), @() floor("s"), @() ceil(struct())};
for k = 1:numel(calls)
  try
    calls{k}();
    disp('no error');
  catch err
    disp(err);
  end
end
try
  [a, b] = round(1.5);
catch err
  disp(err);
end
show('round -1 decimals', round(15, -1, 'decimals'))
