function report_chain(g)
  y = g.twice(2);
  disp(y);
end
