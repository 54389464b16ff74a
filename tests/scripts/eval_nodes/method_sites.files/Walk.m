classdef Walk
  methods
    function r = via_script(obj)
      take_step;
      r = got;
    end
  end
  methods (Access = private)
    function r = step(obj)
      r = 'Walk.step';
    end
  end
end
