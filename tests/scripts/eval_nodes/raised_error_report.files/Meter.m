classdef Meter
  methods
    function r = step(obj, t)
      if t > 2
        error('step too far');
      end
      r = t + 1;
    end
    function r = twice(obj, t)
      r = obj.step(obj.step(t));
    end
  end
end
