classdef Run < Walk
  methods
    function r = step(obj)
      r = 'Run.step';
    end
  end
end
