function show_global_k()
global k
fprintf('global k = %s\n', mat2str(k));
end
