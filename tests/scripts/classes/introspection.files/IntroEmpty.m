classdef IntroEmpty
end
