function assign_in_base(v)
assignin('base', 'accum_naive', v);
end
