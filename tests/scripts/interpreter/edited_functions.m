% A function file edited between two statements is read again at the next one; an unchanged
% file is not (its persistent variables keep their values).
disp(scaled(4))
pause(0.05)
!cp scaled_three.txt scaled.m
disp(scaled(4))
for k = 1:2
  disp(scaled(k))
end
disp(tally())
disp(tally())
t = 0; for k = 1:3, t = t + tally(); end
disp(t)
