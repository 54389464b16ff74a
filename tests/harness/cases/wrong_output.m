disp one
