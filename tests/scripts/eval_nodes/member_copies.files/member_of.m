function r = member_of(q)
% q.b read by a function's loop statement, again each pass.
  r = 0;
  for k = 1:3
    r = q.b;
  end
end
