classdef Tally < handle
  properties
    Count = 0
  end
  methods
    function bump(obj)
      obj.Count = obj.Count + 1;
      if obj.Count > 1
        error(sprintf('count %d', obj.Count));
      end
    end
  end
end
