function clear_in_base()
evalin('base', 'clear accum_naive');
end
