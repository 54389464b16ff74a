function y = shadow_fn(varargin)
disp('shadow_fn was called');
y = 1;
end
