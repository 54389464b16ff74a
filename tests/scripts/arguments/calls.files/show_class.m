function show_class(x)
  disp(['validator sees ', class(x)]);
end
