classdef Prdm < Prd
  methods
    function r = hidden(obj)
      r = 1000;
    end
  end
end
