function report_chain(g)
  for k = [1 5]
    y = g.step( ...
        k);
    disp(y);
  end
end
