classdef Limits
  properties (Constant)
    % Lo is computed first and reads Hi through the class name.
    Lo = Limits.Hi - 1
    Hi double = int8(10)
    Steps (1,:) = [1; 2]
  end
end
