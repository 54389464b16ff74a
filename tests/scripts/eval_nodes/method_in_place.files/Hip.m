classdef Hip < handle
  methods
    function r = step(obj, t)
      r = t + 10;
    end
    function delete(obj)
      disp('Hip deleted');
    end
  end
end
