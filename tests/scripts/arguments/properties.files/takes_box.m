function r = takes_box(b)
  arguments
    b Box
  end
  r = class(b);
end
