classdef (Abstract, Sealed) AttrC
end
