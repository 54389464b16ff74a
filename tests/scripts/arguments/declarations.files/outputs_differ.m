function [p, q] = outputs_differ(a)
  arguments (Output)
    q
    p
  end
  p = a; q = a;
end
