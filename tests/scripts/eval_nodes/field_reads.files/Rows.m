classdef Rows
  properties
    v = 7
  end
end
