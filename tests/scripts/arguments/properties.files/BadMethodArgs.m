classdef BadMethodArgs
  methods
    function r = twice(obj, x)
      arguments (Shape)
        obj
        x
      end
      r = 2 * x;
    end
  end
end
