classdef Bmsub < Bm
  properties
    pm = 1;
  end
  properties (Access = private)
    secret = 21;
  end
  properties (Access = protected)
    inner = 23;
  end
end
