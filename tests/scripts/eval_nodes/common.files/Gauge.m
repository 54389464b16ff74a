classdef Gauge
  properties
    Level = 0
  end
  properties (Dependent)
    Half
  end
  methods
    function obj = Gauge(level)
      if nargin > 0
        if level < 0
          error('negative level');
        end
        obj.Level = level;
      end
    end
    function r = step(obj, t)
      if t > 2
        error('step too far');
      end
      r = t + 1;
    end
    function r = twice(obj, t)
      r = obj.step(obj.step(t));
    end
    function obj = set.Level(obj, v)
      if v > 100
        error('level above 100');
      end
      obj.Level = v;
    end
    function h = get.Half(obj)
      if obj.Level == 7
        error('no half of 7');
      end
      h = obj.Level / 2;
    end
    function r = plus(a, b)
      error('no sum of gauges');
    end
    function r = poke(obj, v, w)
      v(1) = 100;
      if nargin > 2
        v(end + 1) = w;
      end
      r = v;
    end
    function r = quiet(obj)
      r = 1;
      error('');
      r = 2;
    end
  end
  methods (Static)
    function g = make(v)
      g = Gauge(v);
      error(sprintf('made %d', v));
    end
  end
end
