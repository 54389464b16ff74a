classdef Holder
  properties
    Owner Box
  end
end
