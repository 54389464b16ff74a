classdef SMid < SBase
end
