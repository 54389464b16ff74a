function r = ignored_input(~, b)
  arguments
    ~
    b double
  end
  r = class(b);
end
