classdef Mid < Base0
end
