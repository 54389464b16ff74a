function outer_ws()
  x = 1; keep = 2; gone = 3;
  inner_ws();
  who
end
