classdef Shared < handle
  properties
    b = 'handle'
  end
end
