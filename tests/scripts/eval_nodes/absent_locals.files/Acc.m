classdef Acc
  % A method's locals come and go as a function's do.
  methods
    function r = step(obj, k)
      if k
        part = k;
        numel = 2;
        r = [exist('part', 'var') numel];
      else
        r = [exist('part', 'var') numel([1 2 3])];
      end
    end
  end
end
