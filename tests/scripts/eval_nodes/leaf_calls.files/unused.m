function unused()
  disp(1);
end
