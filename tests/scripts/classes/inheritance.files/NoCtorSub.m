classdef NoCtorSub < Base
end
