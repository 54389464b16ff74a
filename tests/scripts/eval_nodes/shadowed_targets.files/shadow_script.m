disp('shadow_script was run');
