classdef Deep < Gauge
  methods
    function r = step(obj, t)
      r = step@Gauge(obj, t) * 10;
    end
  end
end
