disp(1)
% only f.m here
